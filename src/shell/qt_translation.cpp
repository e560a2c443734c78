/*
 * Looks up the Russian qtbase catalogue in Qt's own translations folder; the caller owns the
 * translator and has to install it.
 */
#include "shell/qt_translation.h"

#include <QLibraryInfo>
#include <QLocale>

namespace sunrise::shell {

std::unique_ptr<QTranslator> russianQtTexts() {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  return translator;
}

}  // namespace sunrise::shell
