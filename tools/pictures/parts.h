#pragma once
// Opaque parts of apparatus (rubber, metal, cork, paper, wood...) painted in
// either picture set: shaded with the light running across the part in
// picture set 1, outlined in picture set 0.

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include "tools/pictures/style.h"

namespace pictures {

enum class Stuff { Rubber, Metal, DarkMetal, Cork, Paper, Brass, Wood, Wick, RedLiquid, Alcohol, GlassRod, Cloth };

// Fills `shape` with the stuff, lit along `across` (left wall to right
// wall), and outlines it.
void paint_part(QPainter& painter, Style style, const QPainterPath& shape, Stuff stuff, const QLineF& across);

// The same with the light running across the shape's bounding box from left
// to right.
void paint_part(QPainter& painter, Style style, const QPainterPath& shape, Stuff stuff);

// A cosmetic (always one pixel wide at any scale) pen.
QPen hair_pen(const QColor& colour, double width = 1.0);

// The closed outline of a thick straight or bent line (a rod, a wire, a
// tube's wall) of the given width.
QPainterPath thick_line(const QPainterPath& centre_line, double width, Qt::PenCapStyle cap = Qt::RoundCap);
QPainterPath thick_line(QPointF from, QPointF to, double width, Qt::PenCapStyle cap = Qt::RoundCap);

QPainterPath ellipse_path(QPointF centre, double rx, double ry);
QPainterPath rect_path(double left, double top, double width, double height, double round = 0);
QPainterPath polygon_path(std::initializer_list<QPointF> points);

}  // namespace pictures
