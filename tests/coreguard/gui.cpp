#include <QColor>
#include <QPainterPath>
