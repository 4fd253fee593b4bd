#pragma once
// The merge of records into a letter: the letter's body once per record, each copy's merge
// fields replaced by that record's values, a page break between the copies.
//
//   letter:  <w:p>Dear «cname»,</w:p> <w:sectPr/>          records: Ann Lee; Bo Ray
//   merged:  <w:p>Dear Ann Lee,<w:br w:type="page"/></w:p> <w:p>Dear Bo Ray,</w:p> <w:sectPr/>
//
// A merge field is looked up in the header by its name (the word after MERGEFIELD), else by its
// whole code less the keyword, as the header may name it with its switches, else by its name in
// another case. A field the header does not name merges as empty and is reported once by name.
// Bookmarks stay in the first copy only, where their names are still the document's one each.
#include "platform/office/documentserver.h"
#include "platform/office/mergedata.h"
#include "platform/office/xmltree.h"

namespace rt::office {

struct MergedBody {
    XmlTree tree;
    int records = 0;
    QStringList unknownFields;
};

MergedBody mergeRecords(const XmlTree& letter, const MergeData& data, const MergeRequest& request);

} // namespace rt::office
