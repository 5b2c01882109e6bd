// A desktop's session manager as small as the X session protocol allows, for
// the logout test: it listens where SESSION_MANAGER will point, prints that
// address as its first line, and takes the game as its client. A line
// "logout" on standard input asks every client to save itself for a
// shutdown, as a desktop's logout does; "saved" is printed when the game
// says it is done, "closed" when its connection ends, and the manager then
// ends too.
//   session_manager   (then SESSION_MANAGER=<first line> for the game)
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<SmsConn> gClients;
bool gClosed = false;

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

Status RegisterClient(SmsConn conn, SmPointer, char* previousId) {
    char* id = SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id);
    std::free(id);
    std::free(previousId);
    gClients.push_back(conn);
    Say("registered");
    return 1;
}

void InteractRequest(SmsConn conn, SmPointer, int) { SmsInteract(conn); }
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }

void SaveYourselfDone(SmsConn conn, SmPointer, Bool) {
    Say("saved");
    // The logout goes on: the client is told to end.
    SmsDie(conn);
}

void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    gClosed = true;
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
    std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    return 1;
}

// A client on this machine only: the manager listens on every transport ICE
// knows, TCP included, and answers none but the local ones.
bool Local(const char* id) {
    return std::strncmp(id, "local/", 6) == 0 || std::strncmp(id, "unix/", 5) == 0;
}
Bool AnyLocalHost(char* host) { return host != nullptr && Local(host) ? True : False; }

}  // namespace

int main() {
    char error[256] = "";
    if (!SmsInitialize("doppel-test", "1", NewClient, nullptr, AnyLocalHost, sizeof error, error)) {
        std::fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listening = nullptr;
    if (!IceListenForConnections(&count, &listening, sizeof error, error)) {
        std::fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    // The address names the local transports alone.
    std::string address;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listening[i], AnyLocalHost);
        char* id = IceGetListenConnectionString(listening[i]);
        if (Local(id)) address += (address.empty() ? "" : ",") + std::string(id);
        std::free(id);
    }
    Say(address.c_str());

    std::vector<IceConn> connections;
    while (!gClosed) {
        std::vector<pollfd> fds;
        fds.push_back({STDIN_FILENO, POLLIN, 0});
        for (int i = 0; i < count; ++i) fds.push_back({IceGetListenConnectionNumber(listening[i]), POLLIN, 0});
        for (IceConn ice : connections) fds.push_back({IceConnectionNumber(ice), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), 30000) <= 0) {
            Say("timed out");
            return 1;
        }
        if (fds[0].revents != 0) {
            char line[64] = "";
            if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) return 0;
            if (std::strncmp(line, "logout", 6) == 0) {
                // A shutdown, the user may be asked: a desktop's logout.
                for (SmsConn client : gClients) {
                    SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
                }
            }
        }
        for (int i = 0; i < count; ++i) {
            if (fds[1 + i].revents == 0) continue;
            IceAcceptStatus status;
            IceConn ice = IceAcceptConnection(listening[i], &status);
            if (ice == nullptr) continue;
            while (IceConnectionStatus(ice) == IceConnectPending) {
                if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) break;
            }
            if (IceConnectionStatus(ice) == IceConnectAccepted) connections.push_back(ice);
        }
        for (std::size_t k = 0; k < connections.size(); ++k) {
            if (fds[1 + count + k].revents == 0) continue;
            if (IceProcessMessages(connections[k], nullptr, nullptr) == IceProcessMessagesIOError) {
                IceCloseConnection(connections[k]);
                gClosed = true;
            }
        }
    }
    Say("closed");
    return 0;
}
