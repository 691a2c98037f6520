// Inside the layer only: Qt's text as our strings.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace platform {

// As Qt's toStdString makes them. Qt's own copy is built against the C++ library's, whose code for a string's storage
// is a block of that library that nothing else in a start runs; this one is built with our code.
inline std::string StdString(const QByteArray& bytes) {
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}
inline std::string StdString(const QString& text) {
    return StdString(text.toUtf8());
}

} // namespace platform
