// Application-wide look shared by both calculators.
#pragma once

class QApplication;
class QString;

// Fusion style (drawn the same on every desktop), the calculators' sans
// font and application name.
void setUpApplication(QApplication& app, const QString& name);
