// Floor and object files, and the module definitions read the same way, through the loaders'
// value-taking entry points. The first three bytes choose the grid's width and height and the
// id looked up; the rest is the property list.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "game/floor/DefFloor.h"
#include "game/floor/DefGameObject.h"
#include "game/modules/DefAccessibleImage.h"
#include "game/modules/DefAnimationImage.h"
#include "game/modules/DefConfirm.h"
#include "game/modules/DefGimicButtonOrder.h"
#include "game/modules/DefGimicCodeBreak.h"
#include "game/modules/DefGimicInteractiveButtons.h"
#include "game/modules/DefGimicPazzleTile.h"
#include "game/modules/DefMessage.h"
#include "game/modules/DefShop.h"
#include "game/modules/DefinitionFile.h"

namespace {

// Each loader brings its own idColumn and modelize, so one template runs the lookup for all of
// them. The record is dropped: these calls only have to come back without a crash.
template <class Loader>
void findWith(const Qv::DefinitionFile& file, int id) {
    (void)file.find(Loader::idColumn, id, &Loader::modelize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression sets the level and yields true; being the initialiser of a static, it
    // runs on the first input only.
    static bool quiet = (engine::Log::setStderrLevel(engine::LogLevel::Error), true);
    (void)quiet;
    // Without this check size - 3 would wrap round to a huge length. Exactly three bytes pass,
    // with an empty property list.
    if (size < 3) return 0;
    // Each side falls in 0 to 39, so a grid without cells is tried too: a byte of 40 gives 0.
    const int width = data[0] % 40;
    const int height = data[1] % 40;
    // The signed cast brings in negative ids: a byte of 255 looks up -1.
    const int id = static_cast<int8_t>(data[2]);
    const engine::Value root = engine::Plist::parse(data + 3, size - 3, "fuzz.plist");

    const Qv::FloorDef floor = Qv::DefFloor::modelize(Qv::DefinitionEntry(root, "fuzz.plist", ""), width, height);
    // Terrain must have exactly one cell per grid place whatever the input holds, while image may
    // fall short of the grid but not exceed it.
    if (floor.terrain.size() != static_cast<size_t>(width * height)) __builtin_trap();
    if (floor.image.size() > static_cast<size_t>(height)) __builtin_trap();
    for (const auto& row : floor.image)
        if (row.size() > static_cast<size_t>(width)) __builtin_trap();

    const Qv::DefinitionFile file("fuzz.plist", root);
    (void)Qv::DefGameObject::initialObjects(file);
    findWith<Qv::DefGameObject>(file, id);
    findWith<Qv::DefConfirm>(file, id);
    findWith<Qv::DefAnimationImage>(file, id);
    findWith<Qv::DefAccessibleImage>(file, id);
    findWith<Qv::DefGimicButtonOrder>(file, id);
    findWith<Qv::DefGimicCodeBreak>(file, id);
    findWith<Qv::DefGimicPazzleTile>(file, id);
    findWith<Qv::DefShop>(file, id);

    // This record is kept, since every button must end up with one distance per panel.
    const Qv::GimicInteractiveButtonDef puzzle = file.find(Qv::DefGimicInteractiveButtons::idColumn, id,
                                                          &Qv::DefGimicInteractiveButtons::modelize);
    for (const auto& button : puzzle.buttons)
        if (button.panelChangeDistance.size() != puzzle.panels.size()) __builtin_trap();

    (void)Qv::DefMessage::find(Qv::DefinitionEntry(root, "fuzz.plist", ""), id);
    return 0;
}
