/*
 * Loads Qt's own Russian translation and keeps the application's translator in step with the
 * language of the texts.
 */
#include "shell/qt_translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QCoreApplication>

#include "texts/texts.h"

namespace sunrise::shell {

std::unique_ptr<QTranslator> russianQtTexts() {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  return translator;
}

void useQtTextsOfTheLanguage() {
  // Installing takes no ownership, so the translator lives here between calls. Null means none is
  // installed; after a failed load the next call in Russian tries again.
  static std::unique_ptr<QTranslator> installed;
  if (language() == Language::russian) {
    if (installed) return;
    installed = russianQtTexts();
    if (installed) QCoreApplication::installTranslator(installed.get());
  } else if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
}

}  // namespace sunrise::shell
