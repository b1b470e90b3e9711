// Writes files in several threads at once, each again and again, until a signal ends it:
//   parallel_writes FOLDER THREADS BYTES [held]
// Thread N writes FOLDER/out-N.bin, BYTES bytes, whole each time. With `held` the main
// thread holds SIGINT and SIGTERM, so that a signal comes to one of the writing threads.
#include "output_file.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: parallel_writes FOLDER THREADS BYTES [held]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int threads = std::atoi(argv[2]);
    const std::string bytes(std::strtoul(argv[3], nullptr, 10), 'v');
    RemoveTemporaryFileOnSignals();
    std::vector<std::thread> writers;
    for (int n = 0; n < threads; ++n)
        writers.emplace_back([&, n] {
            const std::string path = folder + "/out-" + std::to_string(n) + ".bin";
            for (;;)
                if (const std::string error = WriteOutputFile(path, bytes); !error.empty()) {
                    std::fprintf(stderr, "%s\n", CannotWriteMessage(path, error).c_str());
                    std::exit(1);
                }
        });
    if (argc > 4 && std::string(argv[4]) == "held") {
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, SIGINT);
        sigaddset(&held, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &held, nullptr);
    }
    for (std::thread& writer : writers)
        writer.join();
}
