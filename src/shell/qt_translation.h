#pragma once

#include <QTranslator>

#include <memory>

namespace sunrise::shell {

// Qt's own texts in the windows (the fields' context menu, the buttons of
// the message boxes) in Russian, as everything else the program shows.
// Null when the system has no Russian translation of Qt; its English texts
// then stay.
std::unique_ptr<QTranslator> russianQtTexts();

// Qt's own texts in the language of the program's texts: the Russian
// translation installed for Russian (when the system has it), none for
// English.
void useQtTextsOfTheLanguage();

}  // namespace sunrise::shell
