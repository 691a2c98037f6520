// The picture of a built-in shape, as resources/shapes/figures.txt describes it.
#pragma once

#include "files/shapes/shape_def.h"
#include "platform/graphics/drawing.h"

#include <map>
#include <string>
#include <vector>

namespace luma::tools {

using platform::Polygon;

/// In a frame of 100 by 100.
struct FigurePoint {
    double x = 0;
    double y = 0;
};

struct FigurePart {
    enum class Kind { Rectangle, Rounded, Oval, Polygon, Line, Accent };

    Kind kind = Kind::Accent;
    std::vector<FigurePoint> points; ///< Two opposite corners, for the first three kinds.
};

struct Figure {
    std::vector<FigurePart> parts;
    std::vector<FigurePoint> textCorners{{0, 0}, {100, 100}};
};

using Figures = std::map<std::string, Figure>;

/// Throws when the file is malformed.
Figures ReadFigures(const std::string& path);

/// Gives `def`, which has its size and style already, the figure's picture, text area and outline.
void ApplyFigure(const Figure& figure, ShapeDef& def);

} // namespace luma::tools
