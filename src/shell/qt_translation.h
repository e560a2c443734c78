#pragma once

#include <QTranslator>

#include <memory>

namespace sunrise::shell {

// Qt's own texts in the windows (the fields' context menu, the buttons of
// the message boxes) in Russian, as everything else the program shows.
// Null when the system has no Russian translation of Qt; its English texts
// then stay.
std::unique_ptr<QTranslator> russianQtTexts();

}  // namespace sunrise::shell
