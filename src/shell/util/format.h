// Type-safe formatting of texts whose format comes from a resource.
//
// A conversion is %[n]#-0width.precision,l followed by its letter; "[n]" picks an argument by number.
//   i u    decimal; the precision makes it fixed-point, "," groups the digits
//   x b    hexadecimal and binary           c s    character and string
//   P R r  point and rectangle              p      a packed pair of words as HHHH:LLLL
#pragma once

#include "platform/base/types.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace luma {

using platform::POINT, platform::RECT;

struct FormatArgument {
    template <class Integer>
    requires std::is_integral_v<Integer> FormatArgument(Integer number) : value(std::int64_t(number)) {}
    FormatArgument(const char* text) : value(std::string_view(text ? text : "(NULL)")) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}
    FormatArgument(POINT point) : value(point) {}
    FormatArgument(const RECT& rect) : value(rect) {}

    std::variant<std::int64_t, std::string_view, POINT, RECT> value;
};

/// Like printf: also knows %d, and takes numbers at their full width.
std::string FormatTextList(std::string_view format, std::initializer_list<FormatArgument> arguments);
template <class... Args> std::string FormatText(std::string_view format, const Args&... arguments) {
    return FormatTextList(format, {FormatArgument(arguments)...});
}

} // namespace luma
