// The program's strings and longer texts.
#include "shell/util/resource_strings.h"

#include "platform/system/modules.h"
#include "platform/system/resources.h"
#include "shell/util/intl.h"
#include "shell/util/text_utils.h"

using namespace platform;

namespace luma {

HMODULE AppModule() {
    static const HMODULE module = RegisterModule("qorluma");
    return module;
}

std::string LoadResString(StringId id) {
    return ApplyDecimalSeparator(LoadString(AppModule(), id));
}

std::string ApplyDecimalSeparator(std::string text) {
    const std::string_view separator(&gIntl.decimalSeparator, 1);
    return ReplaceAll(ReplaceAll(std::move(text), "\xC2\x9B", separator), "›", separator);
}

std::string LoadTextData(int id) {
    std::string text = LoadResourceText(AppModule(), id).value_or("");
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

} // namespace luma
