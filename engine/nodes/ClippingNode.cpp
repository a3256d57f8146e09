/*
 * Wraps the drawing of a subtree in a push and a pop of one clip rectangle, computed anew on each
 * visit from the stencil's current drawing and transform. The stencil is held outside the child
 * list, so the enter and exit calls are forwarded to it here.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/core/CreateWithInit.h"
#include "engine/nodes/DrawListBuilder.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createWithInit<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createWithInit<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    // The former stencil exits before the assignment below drops the reference to it, which may be
    // the last one.
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(DrawListBuilder& builder, const AffineTransform& parentToWorld,
                         uint8_t inheritedOpacity) {
    if (!isVisible()) return;
    if (!stencil_) {
        Node::visit(builder, parentToWorld, inheritedOpacity);
        return;
    }
    // Read right to left: a stencil point goes to this node's space, then the parent's, then the
    // world.
    const AffineTransform stencilToWorld =
        parentToWorld * getNodeToParentTransform() * stencil_->getNodeToParentTransform();
    builder.pushClip(stencilToWorld.apply(stencil_->getDrawnRect()), inverted_);
    Node::visit(builder, parentToWorld, inheritedOpacity);
    builder.popClip();
}

}  // namespace engine
