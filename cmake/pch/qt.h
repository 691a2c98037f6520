// The headers of the platform layer's sources, for precompiling.
#pragma once

#include "std.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
