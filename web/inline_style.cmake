# Writes the page with its style sheet in it: the launch page is painted as
# soon as the page itself has arrived, with no second file to wait for.
#   cmake -DPAGE=index.html -DSTYLE=page.css -DOUT=site/index.html -P inline_style.cmake
file(READ "${PAGE}" page)
file(READ "${STYLE}" style)
set(link "<link rel=\"stylesheet\" href=\"page.css\">")
string(FIND "${page}" "${link}" at)
if(at LESS 0)
  message(FATAL_ERROR "${PAGE} does not link page.css")
endif()
string(REPLACE "${link}" "<style>\n${style}</style>" page "${page}")
file(WRITE "${OUT}" "${page}")
