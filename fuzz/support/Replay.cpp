// Stands in for libFuzzer: runs the target once on each file named.

#include "support/Harness.h"

#include <QFile>

#include <cstdio>

// The mutators refer to this part of libFuzzer, but a replay never calls them.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* /*bytes*/, std::size_t size, std::size_t /*maxSize*/)
{
    return size;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    LLVMFuzzerInitialize(&argc, &argv);
    for (int index = 1; index < argc; ++index) {
        std::fprintf(stderr, "%s\n", argv[index]);
        QFile file(QFile::decodeName(argv[index]));
        fuzz::require(file.open(QIODevice::ReadOnly), "the file can be read");
        const QByteArray input = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()), input.size());
    }
    return 0;
}
