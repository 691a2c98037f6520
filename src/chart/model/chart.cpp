// Everything that the program keeps about one open chart.
#include "chart/model/chart.h"

#include "chart/model/object_ref.h"
#include "files/shapes/shape_def.h"
#include "layout/template/template.h"
#include "text/model/font_table.h"
#include "text/model/rich_text_editor.h"

#include <vector>

namespace luma {

ChartObject::ChartObject() = default;

ChartObject::~ChartObject() {
    ObjectRef::Forget(*this);
}

namespace {

/// Every chart that exists, so that an object's chart is found from its table whether the chart is shown or not.
/// Never destroyed, since a chart may outlive this file's globals.
std::vector<Chart*>& LiveCharts() {
    static auto* charts = new std::vector<Chart*>;
    return *charts;
}

} // namespace

Chart::Chart() : hShapeDefTable(std::make_unique<ShapeDefTable>()) {
    LiveCharts().push_back(this);
}

Chart::~Chart() {
    std::erase(LiveCharts(), this);
}

Chart* ChartOfTable(const ObjectIdTable* table) {
    if (!table) return nullptr;
    for (Chart* chart : LiveCharts())
        if (&chart->idTable == table) return chart;
    return nullptr;
}

} // namespace luma
