/*
 * Cuts delimited text into lists, joins lists into text, and adds or subtracts lists in place. The
 * procedures share one convention: a first element of logical type marks the list as empty, which
 * IsEmptyList tests and falseElements produces. A caller can therefore pass the result of one
 * procedure to another without checking for the placeholder.
 */
#include "core/procs/listprocs.h"

#include "platform/value/textcompare.h"

#include <QStringList>

namespace {

QList<rt::Value> falseElements(qsizetype count) { return QList<rt::Value>(count, rt::Value(false)); }

// The pieces of a text cut at each occurrence of the delimiter, from the left.
QStringList cut(const QString& text, const QString& delimiter) {
    // An empty delimiter leaves the text whole; Qt's split would otherwise cut it between all
    // characters.
    if (delimiter.isEmpty()) return {text};
    return text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

bool sameElement(const rt::Value& a, const rt::Value& b) {
    // Two texts are compared by the program's exact text rule, anything else by value equality.
    if (a.isText() && b.isText()) return rt::textEquals(a.toString(), b.toString(), rt::Exact::On);
    return a == b;
}

} // namespace

bool IsEmptyList(const QList<rt::Value>& taElements) {
    return taElements.isEmpty() || taElements.first().type() == rt::Type::Logical;
}

int SplitDelimetedString(const QString& tcString, const QString& tcStringDelimeter,
                         QList<rt::Value>& taElements, const QString& tcElementStartDelimeter,
                         const QString& tcElementEndDelimeter) {
    QString text = tcString;
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QStringList pieces = cut(text, tcStringDelimeter);
    // Filled with false beforehand, so the early return for a blank text leaves a list that
    // IsEmptyList recognises.
    taElements = falseElements(pieces.size());
    if (rt::isEmpty(rt::Value(text))) return 0;

    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString element = rt::trimBlanks(pieces[i]);
        // Start and end are tested separately, so with "(" and ")" the piece "(a" becomes "(a)".
        if (!tcElementStartDelimeter.isEmpty() && !element.startsWith(tcElementStartDelimeter))
            element.prepend(tcElementStartDelimeter);
        if (!tcElementEndDelimeter.isEmpty() && !element.endsWith(tcElementEndDelimeter))
            element.append(tcElementEndDelimeter);
        taElements[i] = rt::Value(element);
    }
    return static_cast<int>(pieces.size());
}

QString BuildDelimetedString(const QList<rt::Value>& taElements, const QString& tcStringDelimeter) {
    if (IsEmptyList(taElements)) return QString();
    QString result;
    for (const rt::Value& element : taElements) {
        // The test looks at the text built so far, not the position: "", "a", "", "b" grows as "",
        // "a", "a,", "a,,b".
        if (!rt::isEmpty(rt::Value(result))) result += tcStringDelimeter;
        result += element.toString();
    }
    return result;
}

void SubtractArray(QList<rt::Value>& taFirstArray, const QList<rt::Value>& taSecondArray) {
    if (IsEmptyList(taFirstArray) || IsEmptyList(taSecondArray)) return;
    for (const rt::Value& gone : taSecondArray) {
        for (qsizetype i = 0; i < taFirstArray.size(); ++i) {
            if (sameElement(taFirstArray[i], gone)) {
                taFirstArray.removeAt(i);
                // Stops at the first match, so subtracting one "a" from "a", "a", "b" leaves "a",
                // "b".
                break;
            }
        }
        if (taFirstArray.isEmpty()) break;
    }
    if (taFirstArray.isEmpty()) taFirstArray = falseElements(1);
}

void AddArray(QList<rt::Value>& taFirstArray, const QList<rt::Value>& taSecondArray) {
    if (IsEmptyList(taSecondArray)) return;
    // An empty first list is replaced, not extended: a leading false placeholder would make the
    // joined list still count as empty.
    if (IsEmptyList(taFirstArray))
        taFirstArray = taSecondArray;
    else
        taFirstArray.append(taSecondArray);
}

QString mergedelimatedexpr(const QString& tcDelimiter, const QStringList& taItems) {
    // Trimming serves the test alone; items that are kept go in with their own blanks.
    QStringList kept;
    for (const QString& item : taItems)
        if (!item.trimmed().isEmpty()) kept << item;
    return kept.join(tcDelimiter);
}
