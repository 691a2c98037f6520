// A chart in no window and the objects added to it, for the tests of the rules that work on a chart's objects.
#pragma once

#include "chart/model/chart.h"
#include "chart/model/object_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {

class ChartObjects : public testing::Test {
protected:
    /// An object of the kind, in the chart and linked to nothing.
    luma::ChartObject& Add(luma::ObjectKind kind) {
        luma::ChartObject& object = luma::AllocChartObject(chart);
        object.bKind = kind;
        object.idStart = object.idEnd = object.line.startLink = object.line.endLink = luma::kNoObject;
        luma::AddChartObject(chart, object);
        return object;
    }
    luma::ChartObject& Shape(const platform::RECT& bounds, platform::WORD key = 1) {
        luma::ChartObject& shape = Add(luma::ObjectKind::Shape);
        shape.shape.key.id = key;
        shape.rcBounds = bounds;
        return shape;
    }
    /// A free curve through the points, which are all that it holds.
    luma::ChartObject& LineThrough(const std::vector<platform::POINT>& points) {
        luma::ChartObject& line = Add(luma::ObjectKind::Line);
        line.line.lineKind = line.line.routeKind = luma::Route::FreeCurve;
        line.line.lpPoints = points;
        return line;
    }

    luma::Chart chart;
};

} // namespace test
