/*
 * Creates plugins on demand from registered factories and owns them in loaded_.
 */
#include "engine/plugin/PluginManager.h"

#include "engine/core/Log.h"

namespace engine {

PluginManager& PluginManager::getInstance() {
    static auto* manager = new PluginManager();
    return *manager;
}

void PluginManager::registerPlugin(const std::string& name, Factory factory) {
    // Without the unload, loadPlugin would keep returning the old factory's plugin. Clearing the
    // report lets a failure of the new factory be logged.
    unloadPlugin(name);
    reported_.erase(name);
    factories_[name] = std::move(factory);
}

PluginProtocol* PluginManager::loadPlugin(const std::string& name) {
    if (auto found = loaded_.find(name); found != loaded_.end()) return found->second.get();
    auto factory = factories_.find(name);
    std::unique_ptr<PluginProtocol> plugin =
        factory != factories_.end() && factory->second ? factory->second() : nullptr;
    // A failure is not stored in loaded_, so each later load asks the factory again, without
    // logging.
    if (!plugin) {
        if (reported_.insert(name).second) logWarning("no-plugin", "plugin: cannot load " + name);
        return nullptr;
    }
    // The caller gets a plain pointer that is valid until the name is unloaded or registered
    // again.
    return (loaded_[name] = std::move(plugin)).get();
}

void PluginManager::unloadPlugin(const std::string& name) { loaded_.erase(name); }

}  // namespace engine
