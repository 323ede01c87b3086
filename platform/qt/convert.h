#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include "platform/types.h"

// The one place where model values become Qt values.
namespace qx::qt {

// Edges are rounded, not sizes, so that neighbouring controls meet exactly.
int toPixels(Twips t);
QRect toPixels(const Rect& r);
Twips toTwips(int pixels);

// A colour as written, or a system colour taken from the desktop's palette.
QColor toQColor(Color c);
QFont toQFont(const Font& f);
QString toQString(const std::string& s);

}  // namespace qx::qt
