#pragma once

#include "course/source.h"

#include <QJsonObject>
#include <QString>

namespace oralnest::course {

/// Where the course goes.
struct Outputs {
    QString appDir;       ///< the read-only application folder: tables, covers, start-up pictures, sounds
    QString serverDir;    ///< what the local server hands out: packages/
    QString generatedDir; ///< course/catalogue.json for the database and the server
    QString cacheDir;     ///< spoken recordings kept between builds
};

/// The five feedback sounds of a sentence score, from the lowest band to the highest.
struct FeedbackSound {
    QString fileName;
    QString word;
    std::vector<double> notes;
};
const std::vector<FeedbackSound>& feedbackSounds();

/// The catalogue rows, with exactly the tables' column names, and the packages that the server offers.
QJsonObject catalogue(const Course& course, const QString& packagesDir);

/// Checks the course and writes everything it yields.
void build(const Course& course, const Outputs& outputs);

} // namespace oralnest::course
