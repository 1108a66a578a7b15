#pragma once

#include <QString>

namespace oralnest {

/// The screen that start-up opens, and whether the request names the screen's class.
struct FirstScreen {
    QString id;
    bool withClass = false;

    bool operator==(const FirstScreen&) const = default;
};

/// Takes the chosen school from the school table into `SchoolInfo`.
void readChosenSchool();

/// Fills the state record from the stored pupil (migrating one from an older database first) and chooses the
/// first screen. The migration is one transaction; the older files are deleted only once it has committed.
/// An older file that cannot be read counts as no older pupil and is kept aside under another name. Any other
/// failure is thrown as an ActionError, with the state record as it was before a pupil was read.
FirstScreen chooseFirstScreen();

} // namespace oralnest
