/*
 * Runs the server binary as a child process and learns its port from the first line it prints. The
 * port stays 0 when no address could be read, so tests check it before using Url.
 */
#pragma once
// The built quillet-server binary on a free loopback port, stopped with the object.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace qbtest {

class ServerProcess {
public:
    explicit ServerProcess(const std::string& dataDir, const std::string& extra = "") {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            // exec replaces the shell with the server, so pid_ is the server's own and SIGTERM
            // reaches it.
            std::string cmd =
                std::string("exec '") + QB_SERVER_BINARY + "' --port 0 --data-dir '" + dataDir + "' " + extra;
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // With the parent's write end closed, fgets sees end of file if the child exits without
        // printing.
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256] = {0};
        if (f && fgets(line, sizeof line, f)) {
            std::string s(line);
            // "listening on http://HOST:PORT (storage)": the storage may name a port too.
            size_t url = s.find("http://");
            size_t colon = url == std::string::npos ? url : s.find(':', url + 7);
            if (colon != std::string::npos) port = std::atoi(s.c_str() + colon + 1);
        }
        if (f) fclose(f);
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    int port = 0;

private:
    pid_t pid_ = -1;
};

}  // namespace qbtest
