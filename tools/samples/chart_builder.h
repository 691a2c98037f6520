// Fills a new chart from statements, through the calls that the program's own tools make.
#pragma once

#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "layout/template/template.h"
#include "statement.h"

namespace luma::tools {

using platform::HWND, platform::POINT, platform::RECT;

class ChartBuilder {
public:
    /// The chart must be the active one, with its palette.
    explicit ChartBuilder(Chart& chart) : m_chart(chart), m_view(GetChartWindow(chart)) {}

    /// Throws when the statement is unsound or the program refuses it.
    void Run(Statement statement);
    /// Leaves the chart with nothing selected.
    void Finish();

private:
    void SetOrigin(const Statement& statement);
    void SetCellSizes(Axis axis, const Statement& statement);
    void SetPlaceholders(const Statement& statement);
    void AddShape(const Statement& statement);
    void AddText(const Statement& statement);
    void AddTitle(const Statement& statement);
    void AddLine(const Statement& statement);
    void AddDividers(const Statement& statement);

    void ChoosePaletteShape(const std::string& name);
    void PutInCells(ChartObject& model, const RECT& cells);
    void PutAtPoint(ChartObject& model, POINT point, bool floating);
    ChartObject& Create(const ChartObject& model);
    void CreateText(POINT point, const std::string& text, const Options& options);

    Chart& m_chart;
    HWND m_view;
    Options m_usual;
    std::map<std::string, ChartObject*> m_shapes; ///< By the place that they were given.
};

} // namespace luma::tools
