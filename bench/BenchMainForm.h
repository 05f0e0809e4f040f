// The program's own main window, started as the program starts it, shown
// and exposed, for the benchmarks that measure it in their own process.
#pragma once

#include "VMIZApp.h"
#include "VMIZMainForm.h"

#include <QTest>

inline void ShowMainForm(TVMIZApp &app, TVMIZMainForm &form)
{
    app.SetMainWindow(&form);
    form.FormCreate();
    form.resize(1200, 900);
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
}
