# Writes the page with its style sheet inline, so its first picture waits
# for no other file: cmake -DPAGE=index.html -DSTYLE=game.css -DOUT=... -P
file(READ ${PAGE} page)
file(READ ${STYLE} style)
set(link "<link rel=\"stylesheet\" href=\"game.css\">")
string(FIND "${page}" "${link}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no ${link} to put the style in place of")
endif()
string(REPLACE "${link}" "<style>\n${style}</style>" page "${page}")
file(WRITE ${OUT} "${page}")
