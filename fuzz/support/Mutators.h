#pragma once

#include <cstddef>
#include <cstdint>

/// Bodies for LLVMFuzzerCustomMutator that keep an input well-formed, so that it gets past the parser: they put extreme
/// numbers and wrong types in, add members and attributes, and copy and drop whole parts. The names they add come from
/// the libFuzzer dictionary that the variable YORVEX_FUZZ_DICTIONARY names. Now and then, and for an input that does
/// not parse, they leave the work to libFuzzer.
namespace fuzz {

/// Also reaches into texts that hold XML, or Base64 of a text.
std::size_t mutateJson(std::uint8_t* bytes, std::size_t size, std::size_t maxSize, unsigned seed);
std::size_t mutateXml(std::uint8_t* bytes, std::size_t size, std::size_t maxSize, unsigned seed);

} // namespace fuzz
