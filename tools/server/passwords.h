#pragma once

#include <QString>

namespace oralnest::server {

/// Argon2id hashes of the pupils' passwords; the clear text is never kept.
namespace passwords {

/// A self-describing hash string (algorithm, parameters, salt and digest) for the database.
QString hash(const QString& password);
bool verify(const QString& password, const QString& hash);
/// Spends the time of one verification, so that an unknown user name answers as slowly as a known one.
void verifyNothing(const QString& password);

} // namespace passwords

} // namespace oralnest::server
