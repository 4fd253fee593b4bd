#include "platform/expr/node.h"

#include <algorithm>

namespace rt::expr {

void Node::addChild(std::unique_ptr<Node> child) {
    m_pieces.push_back({int(m_children.size()), QString(), QString()});
    m_height = std::max(m_height, child->m_height + 1);
    m_children.push_back(std::move(child));
}

} // namespace rt::expr
