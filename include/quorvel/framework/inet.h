// Splits Internet addresses into their parts.
#pragma once

#include <quorvel/framework/string.h>

// The service types of AfxParseURL.
#define AFX_INET_SERVICE_FTP 1u
#define AFX_INET_SERVICE_GOPHER 2u
#define AFX_INET_SERVICE_HTTP 3u
#define AFX_INET_SERVICE_HTTPS 4107u

// Splits "scheme://user:password@server:port/object#fragment". `server` is as written; an IPv6
// address keeps its brackets. Without a port, `port` is the default of the scheme. `object` is
// the path with the query; it always begins with a slash. User, password and fragment are
// dropped.
//
// Returns FALSE and changes nothing for null, a scheme other than ftp, gopher, http and https (in
// any letter case), an empty server, a port that is not a number up to 65535, and an address with
// control characters or blanks, which would end a line or word of a request. Any thread.
QUORVEL_API BOOL AfxParseURL(const WCHAR* url, DWORD& serviceType, CString& server, CString& object,
                             WORD& port);
