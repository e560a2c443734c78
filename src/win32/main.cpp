// sunrise.exe: the main window of the program on Windows.
#include <windows.h>

#include <commctrl.h>

#include "report/report_file.h"
#include "win32/form1.h"
#include "win32/modal_boxes.h"
#include "win32/settings_store.h"
#include "win32/system_services.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);

  // What a killed run left unfinished in the report folder goes first.
  sunrise::win32::Win32SystemServices system;
  sunrise::rollBackUnfinishedReports(system.reportFolder());

  sunrise::win32::RegistrySettingsStore settings;
  sunrise::useRememberedLanguage(settings);
  sunrise::win32::Win32ModalBoxes boxes(instance);
  sunrise::win32::Form1 form1(instance, system, boxes, settings);
  if (!form1.create()) return 0;
  form1.show(show);
  return form1.run();
}
