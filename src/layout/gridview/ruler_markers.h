// The markers on a ruler, by which the user marks grid boundaries and drags them.
#pragma once

#include "layout/template/template.h"

namespace luma {

/// Forgets the marks of both rulers and clears the selected grid area.
void ResetGridTracking(HWND view);

void ClearRulerMarks(Axis axis);

} // namespace luma
