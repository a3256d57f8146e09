/*
 * Appends geometry to shared vertex and index arrays and records the painting order as commands,
 * each covering a run of indices.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

// Call this before adding indices, since a new command starts at the current end of the index
// array. A clip command in between also breaks the run, so quads on either side of it never merge.
// The reference returned lasts only until the next command is pushed.
DrawCommand& DrawList::trianglesFor(const Texture2D* texture) {
    if (commands.empty() || commands.back().type != DrawCommand::Type::Triangles ||
        commands.back().texture != texture) {
        DrawCommand command;
        command.texture = texture;
        command.firstIndex = static_cast<uint32_t>(indices.size());
        commands.push_back(command);
    }
    return commands.back();
}

void DrawList::addQuad(const Texture2D* texture, const DrawVertex (&corners)[4]) {
    DrawCommand& command = trianglesFor(texture);
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners, corners + 4);
    // Two triangles share the diagonal from corner 0 to corner 2; with base 8 the indices are 8,
    // 9, 10 and 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    command.indexCount += 6;
}

void DrawList::addPolygon(const Texture2D* texture, const std::vector<DrawVertex>& corners) {
    if (corners.size() < 3) return;
    DrawCommand& command = trianglesFor(texture);
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Every triangle starts at corner 0: five corners give (0,1,2), (0,2,3) and (0,3,4), which is
    // (5 - 2) * 3 = 9 indices.
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
    command.indexCount += static_cast<uint32_t>((corners.size() - 2) * 3);
}

void DrawList::pushClip(const Rect& rect, bool inverted) {
    DrawCommand command;
    command.type = DrawCommand::Type::PushClip;
    command.clipRect = rect;
    command.inverted = inverted;
    commands.push_back(command);
}

void DrawList::popClip() {
    DrawCommand command;
    command.type = DrawCommand::Type::PopClip;
    commands.push_back(command);
}

}  // namespace engine
