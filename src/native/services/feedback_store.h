#pragma once

#include <QString>

#include <optional>

namespace oralnest::services {

/// Keeps one piece of feedback as a text file of its own in the documents folder's "feedback" folder,
/// written aside and then renamed. The path, or none when it could not be written.
std::optional<QString> saveFeedback(const QString& text);

} // namespace oralnest::services
