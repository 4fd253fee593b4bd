#pragma once
// The text of a WordprocessingML body as the letters need it: the runs that hold text, a value
// put in as text of its own, the bookmarks, and the prompt stretches "{<...>}".
//
// A body's text is the w:t elements of its runs, in document order; a paragraph ends a stretch
// of text, so that nothing is found across two paragraphs' texts run together:
//
//   <w:p><w:r><w:t>Dear {&lt;na</w:t></w:r><w:r><w:t>me&gt;} Smith</w:t></w:r></w:p>
//   removePromptStretches(tree, body) == 1      the paragraph reads "Dear  Smith"
#include "platform/office/xmltree.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace rt::office {

// The text as characters XML can hold: characters no XML document may contain (most control
// characters, lone surrogates) are left out.
QString xmlText(const QString& text);

// The run content that shows the text: w:t stretches, a w:br for each line feed, a w:tab for
// each TAB.
std::vector<std::unique_ptr<XmlNode>> textContent(const XmlTree& tree, const QString& text);

// A run of the text, formatted as the run whose properties are given (nullptr: plain).
std::unique_ptr<XmlNode> textRun(const XmlTree& tree, const QString& text,
                                 const XmlNode* properties);

// The nearest w:p the node is in, or nullptr.
XmlNode* paragraphOf(XmlNode* node);
// Whether the paragraph shows anything: text, a tab or break, a picture or object.
bool paragraphShowsSomething(XmlNode& paragraph);

QStringList bookmarkNames(XmlNode& body);
bool insertAtBookmark(const XmlTree& tree, XmlNode& body, const QString& bookmark,
                      const QString& text);
// Puts the text in as a run of its own at `at` among the runs of the body's first paragraph (a
// paragraph made when the body has none), counted after its properties, in the formatting of
// the run it stands before; `at` past the end puts it at the end. The run's index.
std::size_t insertInFirstParagraph(const XmlTree& tree, XmlNode& body, std::size_t at,
                                   const QString& text);
// Takes every bookmark out (its start and end marks), the text it marked staying.
void removeBookmarks(XmlNode& body);

int removePromptStretches(XmlNode& body);

} // namespace rt::office
