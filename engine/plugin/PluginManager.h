#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/plugin/PluginProtocol.h"

namespace engine {

// Plugins by name: the host registers a factory for each name, and the first loadPlugin of a
// name creates the plugin, which later loads return again. Main thread only.
class PluginManager {
public:
    using Factory = std::function<std::unique_ptr<PluginProtocol>()>;

    // The process-wide manager, never destroyed.
    static PluginManager& getInstance();

    // Makes the name load plugins made by the factory; a plugin already loaded under the name is
    // unloaded first.
    void registerPlugin(const std::string& name, Factory factory);
    // The plugin of that name, created on first use; null (logged once per name) when no
    // factory is registered or the factory gives nothing.
    PluginProtocol* loadPlugin(const std::string& name);
    // Destroys the loaded plugin of that name; the next load creates a new one.
    void unloadPlugin(const std::string& name);

private:
    PluginManager() = default;

    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<PluginProtocol>> loaded_;
    std::set<std::string> reported_;
};

}  // namespace engine
