// The socket event list, the user profile and the system functions of the
// page loader.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "portguide/loader/page_loader.h"

namespace {

// Checks the socket event list, the user profile and a few system functions. Record serves as the
// callback of every event: it notes the socket and type it was called with and returns the number
// its parameter points at, so the result of a dispatch tells which event ran. The event list is
// shared by the process and does not own its events, so the test empties it before deleting them.
// Tests that set NNTPSERVER unset it again at the end.
int lastSocket = 0, lastType = 0;
int Record(int socket, void *param, int type)
{
  lastSocket = socket;
  lastType = type;
  return *static_cast<int *>(param);
}

TEST(SocketEventList, EventsAreKeptBySocketAndSlot)
{
  int readAnswer = 11, writeAnswer = 22;
  // Both events use the same callback and differ only in the answer: 11 for read, 22 for write.
  HTEvent *read = HTEvent_new(Record, &readAnswer, 20, -1);
  HTEvent *write = HTEvent_new(Record, &writeAnswer, 20, -1);
  // Sockets 3 and 70 share a bucket.
  EXPECT_EQ(HTEventList_register(3, HTEvent_READ, read), 0);
  EXPECT_EQ(HTEventList_register(3, HTEvent_WRITE, write), 0);
  // The write event is registered for reading on purpose: the slot follows the type given here,
  // not the event, so a read on socket 70 answers 22.
  EXPECT_EQ(HTEventList_register(70, HTEvent_READ, write), 0);
  struct Case {
    int socket, type;
    HTEvent *event;
    int dispatched;
  } cases[] = {
      {3, HTEvent_READ, read, 11},    {3, HTEvent_ACCEPT, read, 11},  {3, HTEvent_WRITE, write, 22},
      {3, HTEvent_OOB, nullptr, 0},   {70, HTEvent_READ, write, 22},  {4, HTEvent_READ, nullptr, 0},
      {-1, HTEvent_READ, nullptr, 0}, {-5, HTEvent_READ, nullptr, 0}, {3, HTEvent_TIMEOUT, nullptr, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.socket << " " << HTEvent_type2str(c.type));
    EXPECT_EQ(HTEventList_lookup(c.socket, c.type), c.event);
    // Cleared so that a type left from the case before cannot pass for this one.
    lastType = 0;
    EXPECT_EQ(HTEventList_dispatch(c.socket, c.type), c.dispatched);
    if (c.event != nullptr) {
      EXPECT_EQ(lastSocket, c.socket);
      // The callback is told the type that was dispatched: for accept it sees accept, although the
      // event was registered for read.
      EXPECT_EQ(lastType, c.type);
    }
  }
  // Nothing is stored for socket -1, any other socket below 0, or a slot above 2.
  EXPECT_EQ(HTEventList_register(-1, HTEvent_READ, read), 0);
  EXPECT_EQ(HTEventList_register(-5, HTEvent_READ, read), 0);
  EXPECT_EQ(HTEventList_register(5, HTEvent_TIMEOUT, read), 0);
  EXPECT_EQ(HTEventList_lookup(-5, HTEvent_READ), nullptr);
  EXPECT_EQ(HTEventList_lookup(5, HTEvent_READ), nullptr);

  EXPECT_EQ(HTEventList_unregister(-1, HTEvent_READ), 0);
  EXPECT_EQ(HTEventList_unregister(-5, HTEvent_READ), -1);
  EXPECT_EQ(HTEventList_unregister(4, HTEvent_READ), -1);
  EXPECT_EQ(HTEventList_unregister(3, HTEvent_READ), 0);
  EXPECT_EQ(HTEventList_lookup(3, HTEvent_WRITE), write);  // the record stays for its write event
  EXPECT_EQ(HTEventList_unregister(3, HTEvent_WRITE), 0);
  EXPECT_EQ(HTEventList_unregister(3, HTEvent_WRITE), -1);  // the record went with its last event
  EXPECT_EQ(HTEventList_lookup(70, HTEvent_READ), write);
  EXPECT_EQ(EventListTimerHandler(nullptr, nullptr, HTEvent_TIMEOUT), -1);
  // Forgets the sockets but leaves the events, which are still deleted below.
  EXPECT_EQ(HTEventList_unregisterAll(), 0);
  EXPECT_EQ(HTEventList_lookup(70, HTEvent_READ), nullptr);
  HTEvent_delete(read);
  HTEvent_delete(write);
}

TEST(UserProfile, FieldsAreCopiedAndTheFolderEndsInASlash)
{
  HTUserProfile *profile = HTUserProfile_new("skipper", nullptr);
  struct Case {
    const char *given, *kept;
  } folders[] = {{"/var/tmp", "/var/tmp/"}, {"/var/tmp/", "/var/tmp/"}, {"", "/"}};
  // A slash is added only where it is missing, and the empty folder becomes the root.
  for (const Case &c : folders) {
    EXPECT_TRUE(HTUserProfile_setTmp(profile, c.given));
    EXPECT_STREQ(HTUserProfile_tmp(profile), c.kept);
  }
  char mail[] = "skipper@boat";
  HTUserProfile_setEmail(profile, mail);
  // Changing the caller's buffer afterwards shows that the profile keeps its own copy.
  mail[0] = 'X';
  EXPECT_STREQ(HTUserProfile_email(profile), "skipper@boat");
  int context = 0;
  HTUserProfile_setContext(profile, &context);
  EXPECT_EQ(HTUserProfile_context(profile), &context);

  setenv("NNTPSERVER", "News.Harbour.Example", 1);
  // Localizing replaces what was set before: the mail address is dropped, the folder becomes /tmp/
  // and the news server is read from the environment in lower case.
  EXPECT_TRUE(HTUserProfile_localize(profile));
  EXPECT_EQ(HTUserProfile_fqdn(profile), nullptr);
  EXPECT_EQ(HTUserProfile_email(profile), nullptr);
  EXPECT_STREQ(HTUserProfile_news(profile), "news.harbour.example");
  EXPECT_EQ(HTUserProfile_timezone(profile), -1);
  EXPECT_STREQ(HTUserProfile_tmp(profile), "/tmp/");
  unsetenv("NNTPSERVER");
  HTUserProfile_delete(profile);

  EXPECT_FALSE(HTUserProfile_localize(nullptr));
  EXPECT_EQ(HTUserProfile_news(nullptr), nullptr);
  EXPECT_EQ(HTUserProfile_timezone(nullptr), 0);
  EXPECT_FALSE(HTUserProfile_setTmp(nullptr, "/tmp"));
}

TEST(SystemFunctions, NewsServerFromTheEnvironment)
{
  struct Case {
    const char *value;
    const char *server;
  } cases[] = {{"NNTP.Example", "nntp.example"}, {"", "news"}};
  // A variable that is set but empty gives the default name "news".
  for (const Case &c : cases) {
    setenv("NNTPSERVER", c.value, 1);
    char *server = HTGetNewsServer();
    EXPECT_STREQ(server, c.server);
    HTMemory_free(server);
  }
  unsetenv("NNTPSERVER");
}

TEST(SystemFunctions, ATemporaryNameIsTakenByMakingItsFile)
{
  char folder[] = "/tmp/loaderXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // With or without the closing slash, the name must have exactly one slash after the folder.
  for (std::string dir : {std::string(folder), std::string(folder) + "/"}) {
    char *a = HTGetTmpFileName(dir.c_str());
    char *b = HTGetTmpFileName(dir.c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(std::string(a).rfind(std::string(folder) + "/", 0), 0u) << a;
    EXPECT_EQ(std::strchr(a + std::strlen(folder) + 1, '/'), nullptr) << a;
    EXPECT_STRNE(a, b);
    struct stat st {};
    ASSERT_EQ(stat(a, &st), 0);
    // The file already exists, empty and open to its owner only, which is what keeps the name
    // taken. The caller must remove the file as well as free the string.
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    unlink(a);
    unlink(b);
    HTMemory_free(a);
    HTMemory_free(b);
  }
  // A relative folder is not used; the file is made in the system's temporary folder instead.
  char *relative = HTGetTmpFileName("pages");
  ASSERT_NE(relative, nullptr);
  EXPECT_EQ(std::string(relative).rfind(P_tmpdir "/", 0), 0u) << relative;
  unlink(relative);
  HTMemory_free(relative);
  EXPECT_EQ(HTGetTmpFileName((std::string(folder) + "/missing").c_str()), nullptr);
  // The folder can be removed only when it is empty, hence the unlink calls above.
  rmdir(folder);
}

TEST(SystemFunctions, InternetAddressesAsText)
{
  sockaddr_in address{};
  ASSERT_EQ(inet_pton(AF_INET, "192.168.1.20", &address.sin_addr), 1);
  EXPECT_STREQ(HTInetString(&address), "192.168.1.20");
  struct Case {
    const char *given, *kept;
  } cases[] = {{"10.0.0.1:80", "10.0.0.1"}, {"pilot:80", "pilot:80"}, {"10.0.0.1", "10.0.0.1"}, {":80", ":80"}};
  for (const Case &c : cases) {
    // The text is shortened in place, so a writable copy is needed instead of the literal.
    char host[32];
    std::snprintf(host, sizeof host, "%s", c.given);
    EXPECT_EQ(HTParseInet(&address, host), 1);
    EXPECT_STREQ(host, c.kept) << c.given;
  }
}

}  // namespace
