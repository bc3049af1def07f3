// The fonts of the windows: named faces first, then what this system has.
#pragma once

#include <QFont>

QFont labelFont(); // labels, 13 px
QFont valueFont(); // value fields and lists: fixed pitch, bold, 16 px
QFont gridFont();  // the pipe list, 12 px
QFont noteFont();  // small notes, 11 px
