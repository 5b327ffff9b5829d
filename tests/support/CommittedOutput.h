#pragma once
// Checks that the generated files committed under assets/ are what their generator writes
// today, byte for byte.
#include <string>

namespace testsupport {

/// The whole file, byte for byte; "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);

/// Runs tools/<script> (a generator taking --out DIR --list) into a fresh temp folder and
/// compares every file it lists with the committed copy under assets/. Adds one test failure
/// when the generator fails, and one per listed file that is not committed or differs.
/// Returns the number of files the generator listed.
int CompareWithCommitted(const std::string& script);

}  // namespace testsupport
