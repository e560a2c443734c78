#include "shell/settings_store.h"

#include <QSettings>
#include <QString>

namespace sunrise::shell {

namespace {

QString qtText(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

std::optional<std::string> QtSettingsStore::read(std::string_view key) {
  QSettings settings("Voskhod", "sunrise");
  const QVariant value = settings.value(qtText(key));
  if (settings.status() != QSettings::NoError || !value.isValid() || value.typeId() != QMetaType::QString)
    return std::nullopt;
  return value.toString().toStdString();
}

bool QtSettingsStore::write(std::string_view key, std::string_view value) {
  QSettings settings("Voskhod", "sunrise");
  settings.setValue(qtText(key), qtText(value));
  // The file is written here, not when the program ends: a program that is
  // killed keeps what it was told.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace sunrise::shell
