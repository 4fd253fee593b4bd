#pragma once
// List procedures of the shared procedure library: delimited texts cut into lists and joined back,
// one list taken from or added to another.
//
// A list is a one-dimensional array of texts, held as a QList<rt::Value> that the procedures change
// in place. A list whose first element is a logical (the state of a freshly made array, one element
// false) counts as empty; a list the procedures empty keeps one element, false.
//
//   QList<rt::Value> items;
//   SplitDelimetedString("a , b , ", ",", items) == 3        // "a", "b", ""
//   SplitDelimetedString("a , b , ", ",", items, "(", ")")   // "(a)", "(b)", "()"
//   BuildDelimetedString({"", "a", "", "b"}, ",") == "a,,b"
#include "platform/value/value.h"

#include <QList>
#include <QString>
#include <QStringList>

// True for a list of no elements or whose first element is a logical.
bool IsEmptyList(const QList<rt::Value>& taElements);

// Cuts the text at each occurrence of the delimiter, from the left, into taElements: carriage
// returns and line feeds are removed first, and each piece loses its surrounding blanks, so that two
// adjacent delimiters give an empty element and a trailing delimiter an empty last element. A start
// or end delimiter that is given is put before or after every element that lacks it (an empty
// element too). Returns the number of elements; 0 for an empty or blank text, when the list holds
// (occurrences of the delimiter + 1) elements, all false.
int SplitDelimetedString(const QString& tcString, const QString& tcStringDelimeter,
                         QList<rt::Value>& taElements,
                         const QString& tcElementStartDelimeter = QString(),
                         const QString& tcElementEndDelimeter = QString());

// The elements in order, each after the delimiter unless the text built so far is still empty or
// blank: leading empty elements leave no delimiter behind, an empty element further on leaves two
// delimiters in a row. "" for an empty list.
QString BuildDelimetedString(const QList<rt::Value>& taElements, const QString& tcStringDelimeter);

// Removes from the first list, for each element of the second, the first element equal to it (as
// whole texts, trailing blanks aside); each element of the second removes at most one. A first list
// that loses every element becomes one element, false. Nothing happens when either list is empty.
void SubtractArray(QList<rt::Value>& taFirstArray, const QList<rt::Value>& taSecondArray);

// Appends the second list's elements to the first; an empty first list becomes a copy of the
// second. Nothing happens when the second list is empty.
void AddArray(QList<rt::Value>& taFirstArray, const QList<rt::Value>& taSecondArray);

// The texts that are not empty (blank texts count as empty), joined by the delimiter, in order:
// mergedelimatedexpr(" and ", {"Passenger Cars", ""}) == "Passenger Cars",
// mergedelimatedexpr(" and ", {"Front", "Rear"}) == "Front and Rear".
QString mergedelimatedexpr(const QString& tcDelimiter, const QStringList& taItems);
