/*
 * Reads an XML part into a tree of nodes, lets callers change that tree, and writes it out again.
 * A parent owns its children through unique_ptr, and each child points back with a raw parent
 * pointer that insert and detach keep in step. Parsing and cloning attach nodes through append as
 * well, so the links are set in one place. Prefixed names and namespace declarations are stored as
 * read and written back as plain text, while lookups go by namespace and local name.
 */
#include "platform/office/xmltree.h"

#include "platform/office/documentserver.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace rt::office {

namespace {
// walk, clone and writeNode call themselves once per level, so this also bounds the stack they
// need for a parsed tree.
constexpr int kMaxDepth = 256;
constexpr qint64 kMaxNodes = 1'000'000;

// Does not return, which is why the cases in parse that call it need no break.
[[noreturn]] void damaged(const QString& part, const QString& why) {
    throw Error(errc::DocumentServer,
                QStringLiteral("The document is damaged: its part %1 %2.").arg(part, why), part);
}
} // namespace

// False for text, comments and instructions, so callers can ask it of any child without checking
// the kind first.
bool XmlNode::isWord(QLatin1StringView local) const {
    return kind == Kind::Element && name == local &&
           (namespaceUri == kWordMain || namespaceUri == kWordStrict);
}

QString XmlNode::attribute(QLatin1StringView local) const {
    // The first match by local name wins, whatever its prefix. An absent attribute and an empty
    // one give the same answer.
    for (const XmlAttribute& a : attributes)
        if (a.name == local) return a.value;
    return QString();
}

void XmlNode::setAttribute(const QString& qualified, const QString& value) {
    for (XmlAttribute& a : attributes)
        if (a.qualifiedName == qualified) {
            a.value = value;
            return;
        }
    // For "w:val" the local name is "val"; a name without a colon is taken whole. The namespace
    // recorded is that of the element.
    const qsizetype colon = qualified.indexOf(QLatin1Char(':'));
    attributes.append(
        {qualified, namespaceUri, colon < 0 ? qualified : qualified.mid(colon + 1), value});
}

XmlNode* XmlNode::child(QLatin1StringView local) const {
    for (const auto& c : children)
        if (c->isWord(local)) return c.get();
    return nullptr;
}

XmlNode& XmlNode::append(std::unique_ptr<XmlNode> node) {
    return insert(children.size(), std::move(node));
}

XmlNode& XmlNode::insert(std::size_t index, std::unique_ptr<XmlNode> node) {
    node->parent = this;
    // Taken before the move empties the pointer. The node itself stays at its address when the
    // vector grows, so the reference remains good.
    XmlNode& added = *node;
    // An index past the end appends.
    children.insert(children.begin() + std::ptrdiff_t(std::min(index, children.size())),
                    std::move(node));
    return added;
}

// A linear search. A node without a parent gives 0, the same as a first child.
std::size_t XmlNode::indexInParent() const {
    for (std::size_t i = 0; parent && i < parent->children.size(); ++i)
        if (parent->children[i].get() == this) return i;
    return 0;
}

// A caller that ignores the result destroys the node and everything below it. A node without a
// parent gives nullptr.
std::unique_ptr<XmlNode> XmlNode::detach() {
    if (!parent) return nullptr;
    const std::size_t i = indexInParent();
    // Moved out before the erase, which would otherwise destroy this node while its own method
    // runs.
    std::unique_ptr<XmlNode> self = std::move(parent->children[i]);
    parent->children.erase(parent->children.begin() + std::ptrdiff_t(i));
    parent = nullptr;
    return self;
}

// The copy has no parent until it is inserted somewhere; the nodes below it are linked to their
// own copied parents by append.
std::unique_ptr<XmlNode> XmlNode::clone() const {
    auto copy = std::make_unique<XmlNode>();
    copy->kind = kind;
    copy->qualifiedName = qualifiedName;
    copy->namespaceUri = namespaceUri;
    copy->name = name;
    copy->attributes = attributes;
    copy->declarations = declarations;
    copy->text = text;
    for (const auto& c : children)
        copy->append(c->clone());
    return copy;
}

// The starting node is not visited. Adding to or removing from the list being iterated would
// invalidate the loop, so callers collect pointers first.
void XmlNode::walk(const std::function<void(XmlNode&)>& visit) {
    for (const auto& c : children) {
        visit(*c);
        c->walk(visit);
    }
}

QList<XmlNode*> XmlNode::wordElements(QLatin1StringView local) {
    QList<XmlNode*> found;
    walk([&](XmlNode& n) {
        if (n.isWord(local)) found.append(&n);
    });
    return found;
}

XmlTree XmlTree::parse(const QByteArray& bytes, const QString& part) {
    XmlTree tree;
    QXmlStreamReader reader(bytes);
    // The innermost element still open; null before the root starts and after it ends.
    XmlNode* current = nullptr;
    int depth = 0;
    qint64 nodes = 0;
    const auto add = [&](std::unique_ptr<XmlNode> node) -> XmlNode& {
        // Counts nodes below the root, text and comments included.
        if (++nodes > kMaxNodes)
            damaged(part, QStringLiteral("has more than %1 nodes").arg(kMaxNodes));
        return current->append(std::move(node));
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            tree.standalone = reader.isStandaloneDocument();
            break;
        case QXmlStreamReader::DTD:
            damaged(part, QStringLiteral("declares a document type, which no document part has"));
        case QXmlStreamReader::EntityReference:
            damaged(part, QStringLiteral("refers to an entity it does not define"));
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxDepth)
                damaged(part, QStringLiteral("nests more than %1 levels deep").arg(kMaxDepth));
            auto node = std::make_unique<XmlNode>();
            node->qualifiedName = reader.qualifiedName().toString();
            node->namespaceUri = reader.namespaceUri().toString();
            node->name = reader.name().toString();
            // The reader reports xmlns declarations apart from the attributes. Dropped, they would
            // leave the prefixes undeclared when the part is written.
            for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations())
                node->declarations.append({d.prefix().toString(), d.namespaceUri().toString()});
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->attributes.append({a.qualifiedName().toString(), a.namespaceUri().toString(),
                                         a.name().toString(), a.value().toString()});
            if (!current) {
                tree.root = std::move(node);
                current = tree.root.get();
            } else {
                current = &add(std::move(node));
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            // At the end of the root this becomes null, so white space and comments after it are
            // skipped by the checks on current.
            current = current->parent;
            break;
        case QXmlStreamReader::Characters:
            // CDATA arrives here as well and is later written as ordinary escaped text.
            if (current) add(textNode(reader.text().toString()));
            break;
        case QXmlStreamReader::Comment:
            if (current) {
                auto c = std::make_unique<XmlNode>();
                c->kind = XmlNode::Kind::Comment;
                c->text = reader.text().toString();
                add(std::move(c));
            }
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (current) {
                auto c = std::make_unique<XmlNode>();
                c->kind = XmlNode::Kind::Instruction;
                c->qualifiedName = reader.processingInstructionTarget().toString();
                c->text = reader.processingInstructionData().toString();
                add(std::move(c));
            }
            break;
        default:
            break;
        }
    }
    // The loop also ends on a reader error, so a broken part shows up here, after a partial tree
    // has been built.
    if (reader.hasError())
        damaged(part, QStringLiteral("is not well-formed XML (line %1: %2)")
                          .arg(reader.lineNumber())
                          .arg(reader.errorString()));
    if (!tree.root) damaged(part, QStringLiteral("is empty"));
    return tree;
}

namespace {
void writeNode(QXmlStreamWriter& w, const XmlNode& n) {
    switch (n.kind) {
    case XmlNode::Kind::Text:
        w.writeCharacters(n.text);
        return;
    case XmlNode::Kind::Comment:
        w.writeComment(n.text);
        return;
    case XmlNode::Kind::Instruction:
        w.writeProcessingInstruction(n.qualifiedName, n.text);
        return;
    case XmlNode::Kind::Element:
        break;
    }
    // Names are written with their prefix as stored, so the writer has no namespaces to work out
    // and makes up no prefixes.
    if (n.children.empty())
        w.writeEmptyElement(n.qualifiedName);
    else
        w.writeStartElement(n.qualifiedName);
    // Declarations and attributes must follow the start tag directly, before any child is written.
    for (const auto& [prefix, uri] : n.declarations)
        w.writeAttribute(
            prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix, uri);
    for (const XmlAttribute& a : n.attributes)
        w.writeAttribute(a.qualifiedName, a.value);
    // An empty element is already complete; writeEndElement here would close its parent instead.
    if (n.children.empty()) return;
    for (const auto& c : n.children)
        writeNode(w, *c);
    w.writeEndElement();
}
} // namespace

QByteArray XmlTree::write() const {
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    // Added indentation would be text in the document when it is read again.
    w.setAutoFormatting(false);
    w.writeStartDocument(QStringLiteral("1.0"), standalone);
    if (root) writeNode(w, *root);
    w.writeEndDocument();
    return bytes;
}

// If the root declares the namespace as "x", the local name "t" becomes "x:t"; if it is the
// default namespace, the name stays "t". Declarations further down are not looked at. The new node
// belongs to the caller until it is inserted.
std::unique_ptr<XmlNode> XmlTree::element(const QString& namespaceUri, const QString& local) const {
    QString prefix = QStringLiteral("w");
    if (root)
        for (const auto& [p, uri] : root->declarations)
            if (uri == namespaceUri) {
                prefix = p;
                break;
            }
    auto node = std::make_unique<XmlNode>();
    node->namespaceUri = namespaceUri;
    node->name = local;
    node->qualifiedName = prefix.isEmpty() ? local : prefix + QLatin1Char(':') + local;
    return node;
}

std::unique_ptr<XmlNode> XmlTree::word(const QString& local) const {
    // The namespace follows the root, so that element can find the prefix declared there. A tree
    // without a root gets the transitional namespace.
    const bool strict = root && root->namespaceUri == kWordStrict;
    return element(strict ? kWordStrict : kWordMain, local);
}

// The text is held unescaped, as writeCharacters escapes it on output.
std::unique_ptr<XmlNode> XmlTree::textNode(const QString& text) {
    auto node = std::make_unique<XmlNode>();
    node->kind = XmlNode::Kind::Text;
    node->text = text;
    return node;
}

} // namespace rt::office
