// URL parsing, the canonical form and local paths.
#include "portguide/loader/ht_url.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_string.h"

namespace {

using Part = std::optional<std::string_view>;

// The parts of a URL: views into the text split, or into `own` when white
// space had to be taken out of its scheme. Filled in place by Split.
struct UrlParts {
  // Must live as long as the views below, since they may point into it.
  std::string own;
  Part scheme;
  Part host;
  Part absolute;  // the path after its leading "/"
  // At most one of absolute and relative is set.
  Part relative;
  Part fragment;
  UrlParts() = default;
  // A copy's views would still point into the source object's text, so copying is ruled out.
  UrlParts(const UrlParts &) = delete;
  UrlParts &operator=(const UrlParts &) = delete;
};

bool White(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void Split(const char *text, UrlParts *parts)
{
  std::string_view s = text != nullptr ? text : "";
  size_t hash = s.find('#');
  if (hash != std::string_view::npos) {
    parts->fragment = s.substr(hash + 1);
    s = s.substr(0, hash);
  }
  size_t blank = s.find(' ');
  if (blank != std::string_view::npos) s = s.substr(0, blank);

  // The scheme, up to the first "/", "?" or "#"; white space there is dropped
  // (from a copy: the text given is left alone) and a leading "URL:" ignored.
  size_t rest = 0;
  size_t i = 0;
  bool copied = false;
  while (i < s.size() && s[i] != '/' && s[i] != '?' && s[i] != '#') {
    if (White(s[i])) {
      if (!copied) parts->own.assign(s);
      copied = true;
      // The next character moves into position i, so i must not advance. From here on s views the
      // copy, while the fragment still views the text given.
      parts->own.erase(i, 1);
      s = parts->own;
      continue;
    }
    if (s[i] == ':') {
      std::string_view scheme = s.substr(rest, i - rest);
      if (scheme.size() == 3 && strncasecomp(scheme.data(), "URL", 3) == 0) {
        rest = ++i;
        continue;
      }
      parts->scheme = scheme;
      rest = i + 1;
      break;
    }
    i++;
  }

  std::string_view after = s.substr(rest);
  if (after.substr(0, 2) == "//") {
    // The search starts behind the two slashes. In "///mnt/a.htm" it stops at index 2, giving an
    // empty host and the path "mnt/a.htm". With no slash after the host, absolute stays unset.
    size_t slash = after.find('/', 2);
    if (slash == std::string_view::npos) {
      parts->host = after.substr(2);
    } else {
      parts->host = after.substr(2, slash - 2);
      parts->absolute = after.substr(slash + 1);
    }
  } else if (!after.empty() && after[0] == '/') {
    parts->absolute = after.substr(1);
  } else if (!after.empty()) {
    parts->relative = after;
  }
}

// ---- The canonical form ------------------------------------------------------

void LowerRange(std::string &s, size_t from, size_t to)
{
  for (size_t i = from; i < to && i < s.size(); i++)
    s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
}

// Canonical host from `start`; answers where the path starts.
size_t SimplifyHost(std::string &s, size_t start, const std::string &scheme)
{
  size_t end = s.find('/', start);
  if (end == std::string::npos) end = s.size();
  size_t at = s.find('@', start);
  // Moves past a user part, so its letters keep their case. An "@" beyond the host is ignored.
  if (at != std::string::npos && at < end) start = at + 1;
  LowerRange(s, start, end);
  size_t colon = s.find(':', start);
  if (colon == std::string::npos || colon > end) colon = end;
  // Drops the dot that ends a host name. Both colon and end lie behind it and move down by one.
  if (colon > start && s[colon - 1] == '.') {
    s.erase(colon - 1, 1);
    colon--;
    end--;
  }
  if (colon < end) {
    std::string port = s.substr(colon + 1, end - colon - 1);
    bool drop = port.empty() || (scheme.compare(0, 4, "http") == 0 && port == "80") ||
                (scheme.compare(0, 6, "gopher") == 0 && port == "70") ||
                (scheme.compare(0, 3, "ftp") == 0 && port == "21");
    if (drop) {
      s.erase(colon, end - colon);
      end = colon;
    }
  }
  return end;
}

// Is there a segment of exactly `dots` at p (after its slash), ending at a
// slash or at `end`?
bool DotSegment(const std::string &s, size_t slash, size_t end, int dots)
{
  size_t p = slash + 1;
  for (int i = 0; i < dots; i++, p++)
    if (p >= end || s[p] != '.') return false;
  // The segment must stop right after the dots, so "..." is not taken for "..".
  return p == end || s[p] == '/';
}

void SimplifyPath(std::string &s, size_t path)
{
  if (path >= s.size()) return;
  if (s.compare(path, 2, "//") == 0) path++;
  if (s.compare(path, 5, "news:") == 0) {
    size_t at = s.find('@', path);
    // A news address has no path to tidy. Only the part behind the "@" is lowered, or everything
    // after "news:" when there is no "@".
    LowerRange(s, at != std::string::npos ? at + 1 : path + 5, s.size());
    return;
  }
  // Marks where the path stops. Each erase below lowers end by the same amount, so the text from
  // there on is moved but never rewritten.
  size_t end = s.find(';', path);
  if (end == std::string::npos) end = s.find('?', path);
  if (end == std::string::npos) end = s.find('#', path);
  if (end == std::string::npos) end = s.size();

  size_t p = s.find('/', path);
  while (p != std::string::npos && p < end) {
    if (p + 1 < end && s[p + 1] == '/') {
      s.erase(p + 1, 1);  // a run of slashes
      end--;
      // p stays where it is after an erase, because the text that moved up may be another slash or
      // dot segment.
      continue;
    }
    if (p != 0 && DotSegment(s, p, end, 1)) {
      // "/a/./b" loses two characters and becomes "/a/b", while "/a/." loses only the dot and
      // becomes "/a/".
      size_t n = (p + 2 < end) ? 2 : 1;  // "./" or a final "."
      s.erase(p + 1, n);
      end -= n;
      continue;
    }
    if (DotSegment(s, p, end, 2) && p > path) {
      // Removes the segment before ".." together with it. In "/a/b/../c" p is 4, segment 3 and
      // stop 8, which leaves "/a/c" with p back at 2.
      size_t prev = s.rfind('/', p - 1);
      size_t segment = (prev == std::string::npos || prev < path) ? path : prev + 1;
      // A preceding ".." cannot be cancelled, so "../../a" stays as it is.
      if (!(p - segment == 2 && s.compare(segment, 2, "..") == 0)) {
        size_t stop = p + 3;
        if (stop < end) stop++;  // the slash after ".."
        s.erase(segment, stop - segment);
        end -= stop - segment;
        p = (segment > path) ? segment - 1 : path;
        // If the first segment was removed there may be no slash at path: "a/../b" becomes "b",
        // and the search has to find the next slash, if there is one.
        if (s[p] != '/') p = s.find('/', p);
        continue;
      }
    }
    p = s.find('/', p + 1);
  }
  // The loop above passes over a ".." at the very start of the path, since no segment precedes it.
  // Here it is dropped, so "/../x" becomes "/x".
  while (s.compare(path, 3, "/..") == 0 && end >= path + 3 && (path + 3 == end || s[path + 3] == '/')) {
    s.erase(path, 3);
    end -= 3;
  }
}

}  // namespace

// Writes the wanted parts in URL order, taking each from name first and from base if name lacks
// it. The resets between the steps stop base from supplying later parts once scheme or host
// differ, so the order of the steps matters.
char *HTParse(const char *name, const char *base, int wanted)
{
  if (name == nullptr) return nullptr;
  UrlParts given;
  UrlParts related;
  Split(name, &given);
  Split(base, &related);
  // Each part of either text is taken at most once, with at most five
  // bytes of punctuation: the result is built in place in one allocation.
  const size_t room = std::strlen(name) + (base != nullptr ? std::strlen(base) : 0) + 10;
  char *text = static_cast<char *>(HTMemory_malloc(room));
  if (text == nullptr) HT_OUTOFMEM("parse space");
  size_t n = 0;
  auto add = [text, &n](std::string_view part) {
    std::memcpy(text + n, part.data(), part.size());
    n += part.size();
  };
  bool punct = (wanted & PARSE_PUNCTUATION) != 0;

  if (wanted & PARSE_ACCESS) {
    const Part &scheme = given.scheme ? given.scheme : related.scheme;
    if (scheme) {
      add(*scheme);
      if (punct) add(":");
    }
  }
  // Compared byte for byte, so schemes that differ only in case count as different. It runs
  // whether or not the scheme was asked for, because host and path depend on it.
  if (given.scheme && related.scheme && *given.scheme != *related.scheme) {
    related.scheme.reset();
    related.host.reset();
    related.absolute.reset();
    related.relative.reset();
    related.fragment.reset();
  }

  if (wanted & PARSE_HOST) {
    if (given.host || related.host) {
      if (punct) add("//");
      add(given.host ? *given.host : *related.host);
    }
  }
  if (given.host && related.host && *given.host != *related.host) {
    related.absolute.reset();
    related.relative.reset();
    related.fragment.reset();
  }

  if (wanted & PARSE_PATH) {
    if (given.absolute) {
      if (punct) add("/");
      add(*given.absolute);
    } else if (related.absolute) {
      // Written even without PARSE_PUNCTUATION, unlike the slash before name's own absolute path.
      add("/");
      add(*related.absolute);
      if (given.relative) {
        // The relative path replaces what follows the last "/" before the
        // first "?" of what is built so far.
        const std::string_view built(text, n);
        size_t query = built.find('?');
        size_t limit = query == std::string_view::npos ? n : query;
        size_t slash = limit == 0 ? std::string_view::npos : built.rfind('/', limit - 1);
        if (slash != std::string_view::npos) n = slash + 1;
        add(*given.relative);
      }
    } else if (given.relative) {
      add(*given.relative);
    } else if (related.relative) {
      add(*related.relative);
    } else {
      add("/");
    }
  }

  if ((wanted & PARSE_ANCHOR) && (given.fragment || related.fragment)) {
    const Part &fragment = given.absolute ? (given.fragment ? given.fragment : related.fragment) : given.fragment;
    if (fragment) {
      if (punct) add("#");
      add(*fragment);
    }
  }
  text[n] = '\0';
  return text;
}

char *HTSimplify(char **url)
{
  if (url == nullptr || *url == nullptr || **url == '\0') return url != nullptr ? *url : nullptr;
  std::string s = *url;
  size_t path;
  // With "://" the scheme and host are canonicalised first, and the path starts where SimplifyHost
  // says. Otherwise it starts at the slash of ":/", or at 0 for a plain path or a "news:" address.
  size_t sep = s.find("://");
  if (sep != std::string::npos) {
    LowerRange(s, 0, sep);
    std::string scheme = s.substr(0, sep);
    size_t host = s.rfind("://") + 3;
    path = SimplifyHost(s, host, scheme);
  } else {
    size_t colon = s.find(":/");
    path = colon != std::string::npos ? colon + 1 : 0;
  }
  SimplifyPath(s, path);
  // Never longer than before: written back in place.
  std::memcpy(*url, s.c_str(), s.size() + 1);
  return *url;
}

bool HTURL_isAbsolute(const char *url)
{
  if (url == nullptr) return false;
  // Stopping at these characters means a colon further on, as in "dir/a:b", does not count.
  for (const char *p = url; *p && *p != '/' && *p != '?' && *p != '#'; p++)
    if (*p == ':') return true;
  return false;
}

char *HTWWWToLocal(const char *url, const char *base, HTUserProfile *profile)
{
  if (url == nullptr) return nullptr;
  // The url is not null here, so HTParse answers a text for each call, possibly an empty one, and
  // the results can be read without a null test.
  char *scheme = HTParse(url, base, PARSE_ACCESS);
  char *host = HTParse(url, base, PARSE_HOST);
  char *path = HTParse(url, base, PARSE_PATH | PARSE_PUNCTUATION);
  const char *local = HTUserProfile_fqdn(profile);
  // An empty scheme or host counts as local. If the profile gives no host name, any host is
  // accepted.
  bool notLocal =
      (*scheme != '\0' && std::strcmp(scheme, "file") != 0 && std::strcmp(scheme, "cache") != 0) ||
      (*host != '\0' && strcasecomp(host, "localhost") != 0 && local != nullptr && std::strcmp(host, local) != 0);
  HTMemory_free(scheme);
  HTMemory_free(host);
  if (notLocal) {
    HTMemory_free(path);
    return nullptr;
  }
  char *cut = std::strchr(path, ';');
  if (cut == nullptr) cut = std::strchr(path, '?');
  // Cuts parameters or a query off the copy: "/a.htm?x" becomes "/a.htm".
  if (cut != nullptr) *cut = '\0';
  return path;
}

bool HTMIMEMatch(HTAtom *tmpl, HTAtom *actual)
{
  if (tmpl == nullptr || actual == nullptr || tmpl->name == nullptr || actual->name == nullptr) return false;
  const std::string t = tmpl->name;
  const std::string a = actual->name;
  if (t == "*") return true;
  size_t ts = t.find('/');
  size_t as = a.find('/');
  // Only wildcards are decided here: a template without a star answers false, even for two equal
  // types.
  if (t.find('*') == std::string::npos || ts == std::string::npos || as == std::string::npos) return false;
  std::string tType = t.substr(0, ts), tSub = t.substr(ts + 1);
  std::string aType = a.substr(0, as), aSub = a.substr(as + 1);
  bool typeWild = !tType.empty() && tType.back() == '*';
  bool subWild = !tSub.empty() && tSub[0] == '*';
  if (typeWild && (subWild || strcasecomp(tSub.c_str(), aSub.c_str()) == 0)) return true;
  return subWild && strcasecomp(tType.c_str(), aType.c_str()) == 0;
}
