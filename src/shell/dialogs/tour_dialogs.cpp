// The dialogs that introduce the program and its kinds of chart.
#include "chart/dialogs/template_gallery.h"
#include "shell/controls/control_bar.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/window_utils.h"
#include "strings/layout_template.h"
#include "strings/shell_app.h"

using namespace platform;

namespace luma {

using namespace ui;

// Asks which of three tours to open and turns the answer into the string id that names the tour's
// file. RunDialog drives the callback, which ends the dialog with the id of the tour button that
// was clicked. The button ids and the tour strings must run in the same order, because the string
// is found by the button's offset.
StringId RunQuickTourDialog(HWND owner) {
    enum { kBuilding = 725, kCustomizing, kFeatures };
    const Grid tours{2,
                     {Button{kBuilding, "&Building Charts"}.Default(),
                      Label{"Place shapes, connect them and add text."}, Button{kCustomizing, "&Customizing Charts"},
                      Label{"Colors, patterns, lines and effects."}, Button{kFeatures, "&Helpful Features"},
                      Label{"Shortcuts, links, slide shows and more."}}};
    const Dialog dialog{DialogId::QuickTour, "Quick Tour", Column{Label{"Choose a tour:"}, tours, Buttons{Cancel}}};
    const int choice = RunDialog(dialog, owner, [](const MSG& message) -> LRESULT {
        const int id = CommandIdOf(message);
        const bool chosen =
            message.message == WM_COMMAND && CommandCodeOf(message) == BN_CLICKED && id >= kBuilding && id <= kFeatures;
        if (chosen) EndDialog(message.hwnd, id);
        return chosen || message.message == WM_INITDIALOG;
    });
    // The second button, 726, gives BuildingTour + 1; a result below 725 counts as no choice.
    return choice >= kBuilding ? Str::BuildingTour + (choice - kBuilding) : StringId::None;
}

} // namespace luma
