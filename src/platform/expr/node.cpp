#include "platform/expr/node.h"

namespace rt::expr {

void Node::addChild(std::unique_ptr<Node> child) {
    m_pieces.push_back({int(m_children.size()), QString(), QString()});
    m_children.push_back(std::move(child));
}

} // namespace rt::expr
