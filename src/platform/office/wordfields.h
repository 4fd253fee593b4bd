#pragma once
// The fields of a WordprocessingML body, simple and complex, and their replacement by text.
//
// A simple field is one element that carries its code:
//   <w:fldSimple w:instr=" MERGEFIELD cname "><w:r><w:t>«cname»</w:t></w:r></w:fldSimple>
// A complex field is marked in the runs: a begin mark, the code in instrText pieces (which may
// be split over any number of runs), a separate mark, the shown result, and an end mark:
//   <w:r><w:fldChar w:fldCharType="begin"/></w:r>
//   <w:r><w:instrText> MERGE</w:instrText></w:r><w:r><w:instrText>FIELD cname </w:instrText></w:r>
//   <w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>«cname»</w:t></w:r>
//   <w:r><w:fldChar w:fldCharType="end"/></w:r>
// Both give the code " MERGEFIELD cname " and the merge-field name "cname". Replacing a field puts
// the text where the field began, in that run's formatting, and takes out everything of the
// field up to its end mark; a field with no end mark is left as it is.
#include "platform/office/xmltree.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace rt::office {

struct Field {
    QString code;
    XmlNode* simple = nullptr; // the w:fldSimple element
    XmlNode* begin = nullptr;  // the begin and end marks of a complex field
    XmlNode* end = nullptr;
};

// Every field in document order of its start; a field inside another comes after it.
QList<Field> fieldsOf(XmlNode& body);

// The merge-field name of a field code: the word after MERGEFIELD (in any case), or the quoted
// text after it; empty for a code of any other field.
QString mergeFieldName(const QString& code);

// Replaces every merge field by the text the function gives for it (nothing: the field stays).
// A field inside a field that is replaced goes with it. Returns the paragraphs in which every
// merge field replaced came out empty.
QList<XmlNode*>
replaceMergeFields(const XmlTree& tree, XmlNode& body,
                   const std::function<std::optional<QString>(const Field&)>& valueOf);

} // namespace rt::office
