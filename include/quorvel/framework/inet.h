// Splitting of Internet addresses into their parts.
#pragma once

#include <quorvel/framework/string.h>

#define AFX_INET_SERVICE_FTP 1u
#define AFX_INET_SERVICE_GOPHER 2u
#define AFX_INET_SERVICE_HTTP 3u
#define AFX_INET_SERVICE_HTTPS 4107u

// Splits "scheme://user:password@server:port/object#fragment". The server is as written, an IPv6
// address with its brackets; without a port it is the scheme's own; the object is what a server is
// asked for, path and query: it begins with a slash, and is no more than one when there is nothing.
// User, password and fragment are left out.
//
// FALSE, and nothing changed, for null, another scheme than ftp, gopher, http and https (in either
// letter case), an empty server, a port that is no number up to 65535, and for control characters
// and blanks, which would end the line or the word of a request. Any thread.
QUORVEL_API BOOL AfxParseURL(const WCHAR* url, DWORD& serviceType, CString& server, CString& object,
                             WORD& port);
