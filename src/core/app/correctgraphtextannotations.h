#pragma once
// CorrectGraphTextAnnotations: tidies the labels of the lives-saved graph before it is drawn.
//
// The rows are the graph's labels (x: the usage rate in percent, the text, y: the curve's value
// at x, the chart's annotation type; callers pass type 16). The rows are sorted by x; rows of
// equal x merge into the first of them (texts joined by " & ", or tc100Text at x = 100); every
// text gets the prefix "|r"; and where labels crowd (two rows less than 5 apart, or three rows
// with either gap under 5) the middle row (the second) gets type 37 and loses its prefix.
//
//   QList<GraphTextPoint> rows = {{62.5, "@  62.5% Current", 428.1, 16},
//                                 {66.0, "@  66.0% GOAL", 452.0, 16},
//                                 {100.0, "@ 100%", 693.0, 16}};
//   CorrectGraphTextAnnotations(rows, 3, "@ 100%") == 3
//   rows[0].text == "|r@  62.5% Current"; rows[1].text == "@  66.0% GOAL"; rows[1].type == 37
#include <QList>
#include <QString>

struct GraphTextPoint {
    double x = 0.0;
    QString text;
    double y = 0.0;
    int type = 0;
};

// Returns the number of rows left; a count of 0 or less returns 0 and leaves the rows alone.
// The rows beyond the count are dropped (missing ones are added blank).
int CorrectGraphTextAnnotations(QList<GraphTextPoint>& taTextPoints, int tnTextPointsCnt,
                                const QString& tc100Text);
