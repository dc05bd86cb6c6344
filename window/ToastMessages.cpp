// The short messages over the map that answer the camera menu: what was saved or copied and where, or
// that a recording runs and until when.

#include "MainForm.h"
#include "Toast.h"

void TMainForm::ShowToast(const QString& message, const QString& folder) {
  if (!Toast) Toast = new TToast(ImageBase);
  Toast->Show(message, folder, QRect(0, 0, ImageBase->width(), ShownMapHeight()));
}
