#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {

// A node whose children are drawn only inside (or, inverted, only outside) the world
// rectangle around its stencil's drawing. The stencil is placed in this node's space like a
// child but is not drawn; a draw node with a filled rectangle is the usual stencil.
class ClippingNode : public Node {
public:
    // A clipping node without a stencil (it clips nothing until given one), or with one.
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init(Node* stencil);
    bool init() override { return init(nullptr); }

    // The node whose drawn rectangle is the clip (retained; null clips nothing).
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // Draws the children outside the stencil instead of inside.
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void visit(DrawListBuilder& builder, const AffineTransform& parentToWorld,
               uint8_t inheritedOpacity) override;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
};

}  // namespace engine
