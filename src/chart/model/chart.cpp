// Everything that the program keeps about one open chart.
#include "chart/model/chart.h"

#include "chart/model/object_ref.h"
#include "files/shapes/shape_def.h"
#include "layout/template/template.h"
#include "text/model/font_table.h"
#include "text/model/rich_text_editor.h"

namespace luma {

ChartObject::ChartObject() = default;

ChartObject::~ChartObject() {
    ObjectRef::Forget(*this);
}

Chart::Chart() : hShapeDefTable(std::make_unique<ShapeDefTable>()) {}

Chart::~Chart() = default;

} // namespace luma
