#pragma once
// agrid: the housing layer's grid. Its Init runs the base grid's Init (read-only, movable and
// resizable pushed down to the columns) and then gives the plain text box of every column the
// housing look: a bold font, a height of 19 with a margin of 1, white text while disabled and a
// navy background behind the selected cell. A column whose cell is another kind of control keeps
// its own look. The grid paints each column with its cell's font and colours, so the look shows.
//
//   agrid grid;  grid.setColumnCount(2);  grid.setcell(2, new cCheckBox);
//   grid.Init();   // column 1 bold, selected cell navy; column 2 as the check box has it
//
// hpageframe: the housing layer's page frame, cpageframe as it is (its pages are erased when
// they are drawn, the base's own way).
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cpageframe.h"

class agrid : public cgrid {
    Q_OBJECT
public:
    explicit agrid(QWidget* parent = nullptr);
    bool Init() override;
};

class hpageframe : public cpageframe {
    Q_OBJECT
public:
    using cpageframe::cpageframe;
};
