# cmake -DOUTPUT=<file> -DINPUTS=<a;b;...> -P ConcatFiles.cmake
file(WRITE ${OUTPUT} "")
foreach(input IN LISTS INPUTS)
  file(READ ${input} content)
  file(APPEND ${OUTPUT} "${content}")
endforeach()
