#pragma once
// rt::office::XmlTree: one XML part of a document package, as a tree that can be changed and
// written back. Names are kept as the part writes them (prefix and all) beside the namespace
// they stand for, so that the part comes back with its own prefixes and declarations, and code
// that looks for an element asks by namespace and local name:
//
//   XmlTree tree = XmlTree::parse(bytes, "word/document.xml");     // throws on bad XML
//   for (XmlNode* p : tree.root->descendants(kWordMain, "p")) ...
//   XmlNode& t = run.append(tree.element(kWordMain, "t"));        // <w:t>, the part's own prefix
//   QByteArray back = tree.write();
//
// A part is the user's file: a document type declaration is refused (no entity of the part's
// own is ever expanded), and the depth and the number of nodes are bounded.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace rt::office {

inline const QString kWordMain =
    QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
inline const QString kWordStrict =
    QStringLiteral("http://purl.oclc.org/ooxml/wordprocessingml/main");

struct XmlAttribute {
    QString qualifiedName;
    QString namespaceUri;
    QString name; // local
    QString value;
};

class XmlNode {
public:
    enum class Kind { Element, Text, Comment, Instruction };

    Kind kind = Kind::Element;
    QString qualifiedName; // elements; the target of an instruction
    QString namespaceUri;
    QString name; // local
    QList<XmlAttribute> attributes;
    QList<std::pair<QString, QString>> declarations; // prefix ("" for the default) and namespace
    QString text;                                    // text, comment and instruction data
    std::vector<std::unique_ptr<XmlNode>> children;
    XmlNode* parent = nullptr;

    bool isElement() const { return kind == Kind::Element; }
    // A WordprocessingML element of that local name (transitional or strict namespace).
    bool isWord(QLatin1StringView local) const;
    // The attribute's value by its local name (any namespace), or empty.
    QString attribute(QLatin1StringView local) const;
    void setAttribute(const QString& qualifiedName, const QString& value);
    // The first child that is a WordprocessingML element of that name, or nullptr.
    XmlNode* child(QLatin1StringView local) const;

    XmlNode& append(std::unique_ptr<XmlNode> node);
    XmlNode& insert(std::size_t index, std::unique_ptr<XmlNode> node);
    std::size_t indexInParent() const;
    // Takes the node out of its parent and hands it over.
    std::unique_ptr<XmlNode> detach();
    std::unique_ptr<XmlNode> clone() const;

    // Visits every node below this one in document order (pre-order). The visit must not add or
    // take away nodes: collect them first, then change the tree.
    void walk(const std::function<void(XmlNode&)>& visit);
    // Every WordprocessingML element of that name below this one, in document order.
    QList<XmlNode*> wordElements(QLatin1StringView local);
};

class XmlTree {
public:
    // The part's root element. Text and comments outside it are not kept.
    std::unique_ptr<XmlNode> root;
    bool standalone = false;

    static XmlTree parse(const QByteArray& bytes, const QString& part);
    QByteArray write() const;

    // A new element in the namespace, named with the prefix the part declares for it at its
    // root ("w" when it declares none).
    std::unique_ptr<XmlNode> element(const QString& namespaceUri, const QString& local) const;
    // A new WordprocessingML element in the namespace the part's root is in.
    std::unique_ptr<XmlNode> word(const QString& local) const;
    static std::unique_ptr<XmlNode> textNode(const QString& text);
};

} // namespace rt::office
