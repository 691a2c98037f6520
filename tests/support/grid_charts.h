// What the tests of shapes in a chart's grid share: the names they use, a grid whose cells all differ, and the
// drawing order.
#pragma once

#include "chart/model/chart.h"
#include "layout/template/template.h"
#include "support/app.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <vector>

namespace test {

using namespace luma;
using enum luma::TemplateKind;
using testing::ElementsAre;

/// A Flow chart whose first columns are 300, 60, 540 and 300 wide from 100, in 6 steps, and whose first rows are 200,
/// 20, 300 and 30 high from 50, in 4 steps.
inline void MakeUnevenGrid(App& app) {
    app.NewChart(Flow);
    Template& tmpl = *app.Chart().descTemplate;
    std::ranges::copy(std::array{100, 400, 460, 1000, 1300}, tmpl.lpxBounds.begin());
    std::ranges::copy(std::array{50, 250, 270, 570, 600}, tmpl.lpyBounds.begin());
    tmpl.nColFine = 6;
    tmpl.nRowFine = 4;
}

/// The chart's objects in the order they are drawn, the backmost first.
inline std::vector<ObjectId> BackToFront(const App& app) {
    std::vector<ObjectId> ids;
    for (const ChartObject* object = app.Chart().lpOrderHead; object; object = object->lpOrderNext)
        ids.push_back(object->nId);
    return ids;
}

} // namespace test
