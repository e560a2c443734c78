// sunrise.exe: the main window of the program on Windows.
#include <windows.h>

#include <commctrl.h>

#include "report/report_file.h"
#include "report/report_folder.h"
#include "win32/form1.h"
#include "win32/settings_store.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);

  // What a killed run left unfinished in the report folder goes first.
  sunrise::rollBackUnfinishedReports(sunrise::defaultReportFolder());

  sunrise::win32::RegistrySettingsStore settings;
  sunrise::win32::Form1 form1(instance);
  if (!form1.create()) return 0;
  form1.useGps(settings);
  form1.show(show);
  return form1.run();
}
