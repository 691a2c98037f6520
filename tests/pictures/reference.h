// Pictures held against references that a person has looked at.
//
// A case renders something and hands the picture to ExpectMatchesReference, which compares it pixel for pixel with
// tests/references/SUITE/CASE.png; SUITE and CASE come from the running test ("Samples/SamplePicture.Matches/flow_1x"
// gives samples/flow_1x.png). On a difference, or without a reference, the picture and a difference picture are
// written to the same path under the build's pictures folder, and scripts/accept-pictures copies the pictures of the
// last run over the references once someone has looked at them.
#pragma once

#include "support/driver.h"

#include <QImage>

#include <string>

namespace test {

/// Fixes what could make one machine draw differently from another: fonts only from the shipped set, the locale,
/// the time zone, the display scale and the printer. Call it before the program or the library starts.
void PinTheEnvironment();

/// The reference's name for the running test, or for another one, as "SUITE/CASE".
std::string ReferenceName();
std::string ReferenceName(const testing::TestInfo& test);

/// Compares with the reference of the running test; on a difference writes the picture and the difference.
testing::AssertionResult MatchesReference(const QImage& picture);
testing::AssertionResult MatchesReference(const Picture& picture);

/// The folders of the references and of the pictures of the last run.
std::string ReferenceFolder();
std::string OutputFolder();

} // namespace test
